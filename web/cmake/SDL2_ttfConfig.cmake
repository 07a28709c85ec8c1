# The wasm SDL2_ttf is static only, so its own CMake file names its target SDL2_ttf::SDL2_ttf-static;
# this one loads it and adds the name the game links.
include("${POPFIELD_WEB_PREFIX}/lib/cmake/SDL2_ttf/SDL2_ttfConfig.cmake")
if(NOT TARGET SDL2_ttf::SDL2_ttf)
  get_target_property(_global SDL2_ttf::SDL2_ttf-static IMPORTED_GLOBAL)
  if(NOT _global)
    set_target_properties(SDL2_ttf::SDL2_ttf-static PROPERTIES IMPORTED_GLOBAL TRUE)
  endif()
  add_library(SDL2_ttf::SDL2_ttf INTERFACE IMPORTED)
  set_target_properties(SDL2_ttf::SDL2_ttf PROPERTIES INTERFACE_LINK_LIBRARIES SDL2_ttf::SDL2_ttf-static)
endif()
