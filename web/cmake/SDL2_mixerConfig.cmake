# The wasm SDL2_mixer is static only, so its own CMake file names its target SDL2_mixer::SDL2_mixer-static;
# this one loads it and adds the name the game links.
include("${POPFIELD_WEB_PREFIX}/lib/cmake/SDL2_mixer/SDL2_mixerConfig.cmake")
if(NOT TARGET SDL2_mixer::SDL2_mixer)
  get_target_property(_global SDL2_mixer::SDL2_mixer-static IMPORTED_GLOBAL)
  if(NOT _global)
    set_target_properties(SDL2_mixer::SDL2_mixer-static PROPERTIES IMPORTED_GLOBAL TRUE)
  endif()
  add_library(SDL2_mixer::SDL2_mixer INTERFACE IMPORTED)
  set_target_properties(SDL2_mixer::SDL2_mixer PROPERTIES INTERFACE_LINK_LIBRARIES SDL2_mixer::SDL2_mixer-static)
endif()
