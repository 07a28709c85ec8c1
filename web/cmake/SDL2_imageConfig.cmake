# The wasm SDL2_image is static only, so its own CMake file names its target SDL2_image::SDL2_image-static;
# this one loads it and adds the name the game links.
include("${POPFIELD_WEB_PREFIX}/lib/cmake/SDL2_image/SDL2_imageConfig.cmake")
if(NOT TARGET SDL2_image::SDL2_image)
  get_target_property(_global SDL2_image::SDL2_image-static IMPORTED_GLOBAL)
  if(NOT _global)
    set_target_properties(SDL2_image::SDL2_image-static PROPERTIES IMPORTED_GLOBAL TRUE)
  endif()
  add_library(SDL2_image::SDL2_image INTERFACE IMPORTED)
  set_target_properties(SDL2_image::SDL2_image PROPERTIES INTERFACE_LINK_LIBRARIES SDL2_image::SDL2_image-static)
endif()
