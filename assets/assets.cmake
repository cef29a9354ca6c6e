# Sprites are authored as SVG and baked to PNG at build time, so the repository holds no binary
# art. The renderer finds them through SWISH_ASSET_DIR (the environment variable of the same name
# overrides it, for an installed game).
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(SWISH_ASSET_DIR ${CMAKE_BINARY_DIR}/assets)
file(GLOB SPRITE_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/sprites/*.svg)
set(BAKED_SPRITES)
foreach(svg ${SPRITE_SOURCES})
  get_filename_component(name ${svg} NAME_WE)
  set(png ${SWISH_ASSET_DIR}/sprites/${name}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${SWISH_ASSET_DIR}/sprites
    COMMAND ${RSVG_CONVERT} --format=png --output=${png} ${svg}
    DEPENDS ${svg}
    COMMENT "Baking sprite ${name}"
    VERBATIM)
  list(APPEND BAKED_SPRITES ${png})
endforeach()
set(borders ${SWISH_ASSET_DIR}/sprites/borders.txt)
add_custom_command(OUTPUT ${borders}
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_LIST_DIR}/sprites/borders.txt ${borders}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/sprites/borders.txt
  VERBATIM)
add_custom_target(swish_assets ALL DEPENDS ${BAKED_SPRITES} ${borders})
add_dependencies(swish_platform swish_assets)
target_compile_definitions(swish_platform PUBLIC SWISH_ASSET_DIR="${SWISH_ASSET_DIR}")
include(${CMAKE_CURRENT_LIST_DIR}/sounds/sounds.cmake)
