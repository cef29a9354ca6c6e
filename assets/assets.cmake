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
# Large pictures are also baked compressed (<name>.blocks) by a tool of ours, built from the
# renderer's own compressor so the game and the bake can never disagree on the format.
add_executable(swish-bake-blocks ${CMAKE_CURRENT_LIST_DIR}/tools/bake_blocks.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/render/block_compression.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/render/block_file.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/render/mip_chain.cpp)
target_include_directories(swish-bake-blocks PRIVATE ${PLATFORM_INCLUDE_ROOT})
target_compile_options(swish-bake-blocks PRIVATE ${SWISH_WARNINGS})
set(blocks_stamp ${SWISH_ASSET_DIR}/sprites/blocks.stamp)
add_custom_command(OUTPUT ${blocks_stamp}
  COMMAND swish-bake-blocks ${SWISH_ASSET_DIR}/sprites ${blocks_stamp}
  DEPENDS swish-bake-blocks ${BAKED_SPRITES}
  COMMENT "Baking the large sprites compressed"
  VERBATIM)
add_custom_target(swish_assets ALL DEPENDS ${BAKED_SPRITES} ${borders} ${blocks_stamp})
add_dependencies(swish_platform swish_assets)
target_compile_definitions(swish_platform PUBLIC SWISH_ASSET_DIR="${SWISH_ASSET_DIR}")
include(${CMAKE_CURRENT_LIST_DIR}/sounds/sounds.cmake)
