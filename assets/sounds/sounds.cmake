# Every clip is synthesised with sox at build time (recipes in make_sound.sh), so the repository
# holds no recorded audio. The clips land in ${SWISH_ASSET_DIR}/sounds, where the audio backend
# looks them up by name.
find_program(SOX sox REQUIRED)
find_program(BASH bash REQUIRED)
set(SOUND_RECIPES ${CMAKE_CURRENT_LIST_DIR}/make_sound.sh)
set(SOUND_CLIPS
  # effects
  BounceSound RimSound FallNetSound FallNetClearSound ShootSound TimeoutSound
  CheeringSound CheeringSound2 CountTimeSound CountTimeSound2 ClickSound ErrorSound
  MoneySound BonusMoneySound DialogSound BoardRewardSound WinnerSound LosserSound
  FirerSound X4Sound FindingSound FindedSound
  # named one-offs of the menu screens
  CoinsSound GemsSound CardGetSound BagLandingSound BagAvailableSound BagOpenSound
  ItemPurchaseSound ItemEquipSound ItemLevelUpSound PanelSound PopupSound CounterSound
  # music, one track per music cohort
  MenuMusic0 MenuMusic1 MenuMusic2 MenuMusic3
  GameplayMusic0 GameplayMusic1 GameplayMusic2 GameplayMusic3)
set(BAKED_SOUNDS)
foreach(clip ${SOUND_CLIPS})
  set(wav ${SWISH_ASSET_DIR}/sounds/${clip}.wav)
  add_custom_command(OUTPUT ${wav}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${SWISH_ASSET_DIR}/sounds
    COMMAND ${BASH} ${SOUND_RECIPES} ${SOX} ${clip} ${wav}
    DEPENDS ${SOUND_RECIPES}
    COMMENT "Synthesising sound ${clip}"
    VERBATIM)
  list(APPEND BAKED_SOUNDS ${wav})
endforeach()
add_custom_target(swish_sounds ALL DEPENDS ${BAKED_SOUNDS})
add_dependencies(swish_platform swish_sounds)
