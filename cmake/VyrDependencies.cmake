# Every system library the engine links, found through pkg-config (see scripts/install-deps.sh).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

pkg_check_modules(SDL REQUIRED IMPORTED_TARGET sdl)
pkg_check_modules(SDL_TTF REQUIRED IMPORTED_TARGET SDL_ttf)
pkg_check_modules(GLEW REQUIRED IMPORTED_TARGET glew)
pkg_check_modules(GL REQUIRED IMPORTED_TARGET gl)
pkg_check_modules(GLU REQUIRED IMPORTED_TARGET glu)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
# ALUT and Bullet are the OpenAL wrapper's and the physics kit's own (linked there).
pkg_check_modules(ALUT REQUIRED IMPORTED_TARGET freealut)
pkg_check_modules(OGG REQUIRED IMPORTED_TARGET ogg)
pkg_check_modules(VORBIS REQUIRED IMPORTED_TARGET vorbis vorbisfile)
pkg_check_modules(THEORA REQUIRED IMPORTED_TARGET theoradec)
# Encoders are for test fixtures only (never linked into the engine).
pkg_check_modules(THEORAENC REQUIRED IMPORTED_TARGET theoraenc)
pkg_check_modules(VORBISENC REQUIRED IMPORTED_TARGET vorbisenc)
pkg_check_modules(DEVIL REQUIRED IMPORTED_TARGET IL ILU)
pkg_check_modules(TINYXML REQUIRED IMPORTED_TARGET tinyxml)

# AngelScript ships no pkg-config file; Debian builds it inside a namespace.
find_path(ANGELSCRIPT_INCLUDE_DIR angelscript.h REQUIRED)
find_library(ANGELSCRIPT_LIBRARY angelscript REQUIRED)
find_library(ANGELSCRIPT_ADDON_LIBRARY angelscript-addon REQUIRED)
add_library(vyr_angelscript INTERFACE)
target_include_directories(vyr_angelscript INTERFACE "${ANGELSCRIPT_INCLUDE_DIR}")
target_compile_definitions(vyr_angelscript INTERFACE AS_USE_NAMESPACE)
target_link_libraries(vyr_angelscript INTERFACE "${ANGELSCRIPT_ADDON_LIBRARY}" "${ANGELSCRIPT_LIBRARY}")
