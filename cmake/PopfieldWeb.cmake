# The browser build (emcmake cmake, see scripts/web.sh): the libraries come from
# POPFIELD_WEB_PREFIX, built there for wasm from Debian's source packages.
set(POPFIELD_WEB_PREFIX "" CACHE PATH "Where scripts/web.sh installed the wasm libraries")
if(NOT POPFIELD_WEB_PREFIX)
  message(FATAL_ERROR "The browser build needs -DPOPFIELD_WEB_PREFIX=<libraries>: run scripts/web.sh")
endif()
# libc++ 13 has coroutines only as std::experimental (see platform/core/coro.hpp); clang 14
# warns on every coroutine about it.
add_compile_options(-Wno-deprecated-experimental-coroutine)
list(PREPEND CMAKE_PREFIX_PATH "${POPFIELD_WEB_PREFIX}")
list(PREPEND CMAKE_FIND_ROOT_PATH "${POPFIELD_WEB_PREFIX}")

# SDL2_image decodes with its bundled stb code, yet its CMake file asks for libpng: a stand-in
# target answers that.
if(NOT TARGET PNG::PNG)
  add_library(PNG::PNG INTERFACE IMPORTED GLOBAL)
endif()

# The libraries are static only, so their targets carry a -static suffix: web/cmake has small
# config files that load theirs and add the names the game links.
find_package(SDL2 REQUIRED CONFIG)
find_package(freetype REQUIRED CONFIG)
if(NOT TARGET Freetype::Freetype)
  add_library(Freetype::Freetype INTERFACE IMPORTED GLOBAL)
  set_target_properties(Freetype::Freetype PROPERTIES INTERFACE_LINK_LIBRARIES freetype)
endif()
foreach(lib SDL2_image SDL2_ttf SDL2_mixer)
  set(${lib}_DIR "${PROJECT_SOURCE_DIR}/web/cmake" CACHE PATH "" FORCE)
endforeach()

# Link options of the game page.
set(POPFIELD_WEB_DATA "${CMAKE_BINARY_DIR}/data" CACHE PATH "Content bundled with the page")
function(popfield_web_executable target)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  target_link_options(${target} PRIVATE
    # The heap never shrinks, so it grows by small steps to just what the game uses rather
    # than by a fifth of itself each time.
    "SHELL:-s ALLOW_MEMORY_GROWTH=1"
    "SHELL:-s INITIAL_MEMORY=16777216"
    "SHELL:-s MEMORY_GROWTH_LINEAR_STEP=1048576"
    "SHELL:-s ENVIRONMENT=web"
    "SHELL:-s EXIT_RUNTIME=0"
    "SHELL:-s FORCE_FILESYSTEM=1"
    # SDL's audio resumes on the first tap and its main loop calls back through these; the
    # names start with '$', which make would eat, so they come from a file.
    "SHELL:-s DEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/web/library-funcs.json"
    "SHELL:-s MIN_WEBGL_VERSION=1"
    "SHELL:-s EXPORTED_RUNTIME_METHODS=['ccall']"
    -lidbfs.js
    "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/pre.js"
    "SHELL:--preload-file ${POPFIELD_WEB_DATA}@/content")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${PROJECT_SOURCE_DIR}/web/pre.js")
endfunction()

# `popfield sim` as wasm under node, reading and writing the machine's own files, so the
# scenario suite can run on the browser's code (tests/web/scenarios.sh).
function(popfield_node_executable target)
  add_executable(${target} ${PROJECT_SOURCE_DIR}/app/main.cpp)
  target_link_libraries(${target} PRIVATE popfield_app)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  target_link_options(${target} PRIVATE
    "SHELL:-s ALLOW_MEMORY_GROWTH=1"
    "SHELL:-s ENVIRONMENT=node"
    "SHELL:-s NODERAWFS=1"
    "SHELL:-s EXIT_RUNTIME=1"
    "SHELL:-s DEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/web/library-funcs.json")
endfunction()
