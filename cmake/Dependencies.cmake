# Every dependency comes from Debian's packages (see scripts/setup).
find_package(box2d 2.4 REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CLI11 REQUIRED)
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
# stb_image_write encodes the PNGs (screenshots, icons); Debian ships it as a library.
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
if(BUILD_TESTING)
  find_package(GTest REQUIRED)
endif()
if(FLOTSAM_BENCH)
  find_package(benchmark REQUIRED)
endif()
if(FLOTSAM_FRONTEND)
  find_package(SDL2 REQUIRED)
  set(OpenGL_GL_PREFERENCE GLVND)
  find_package(OpenGL REQUIRED)
  # Faces are looked up by name: DejaVu sits in a different folder on every distribution.
  find_package(Fontconfig REQUIRED)
  pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
  # libimgui-dev's library already holds the SDL2 and OpenGL 3 backends; only their headers sit
  # in a folder of their own. Nothing is compiled from the package's documentation folder.
  find_path(IMGUI_BACKENDS_DIR imgui_impl_sdl.h HINTS ${IMGUI_INCLUDE_DIRS} PATH_SUFFIXES backends REQUIRED)
  add_library(flotsam_imgui INTERFACE)
  target_include_directories(flotsam_imgui SYSTEM INTERFACE ${IMGUI_INCLUDE_DIRS} ${IMGUI_BACKENDS_DIR})
  target_link_libraries(flotsam_imgui INTERFACE PkgConfig::IMGUI SDL2::SDL2 OpenGL::GL ${CMAKE_DL_LIBS})
endif()
