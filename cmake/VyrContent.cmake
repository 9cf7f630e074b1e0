# The project's own content (models, textures, materials), made by tools/contentgen into
# ${VYR_CONTENT_DIR} = <build>/content. Generated files never go into the source tree.
# The generator only needs Python 3's standard library. It rewrites a file only when its bytes
# change, so the engine's caches next to unchanged models stay valid across regenerations.
# Its music is PCM that the project's own encoder (tools/oggenc) turns into Ogg Vorbis.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

get_filename_component(VYR_TOOLS_DIR "${CMAKE_CURRENT_LIST_DIR}/../tools" ABSOLUTE)
set(VYR_CONTENT_DIR "${CMAKE_BINARY_DIR}/content")
# Inside the content folder, so that deleting the folder makes the next build regenerate it.
set(VYR_CONTENT_STAMP "${VYR_CONTENT_DIR}/contentgen.stamp")

# The tables the game's files are written from, and its hand-written scripts, count as sources.
file(GLOB_RECURSE VYR_CONTENTGEN_SOURCES CONFIGURE_DEPENDS "${VYR_TOOLS_DIR}/contentgen/*.py"
  "${VYR_TOOLS_DIR}/contentgen/gamedata/*.txt"
  "${VYR_TOOLS_DIR}/contentgen/gamedata/*.hps"
  "${VYR_TOOLS_DIR}/contentgen/gamedata/*.xml")
list(FILTER VYR_CONTENTGEN_SOURCES EXCLUDE REGEX "/contentgen/tests/")

if(NOT TARGET vyr_oggenc)
  add_subdirectory("${VYR_TOOLS_DIR}/oggenc" "${CMAKE_BINARY_DIR}/tools/oggenc")
endif()
# Its fonts are rasterized from the system's free fonts by the project's own tool.
if(NOT TARGET vyr_fontgen)
  add_subdirectory("${VYR_TOOLS_DIR}/fontgen" "${CMAKE_BINARY_DIR}/tools/fontgen")
endif()

add_custom_command(
  OUTPUT "${VYR_CONTENT_STAMP}"
  COMMAND "${Python3_EXECUTABLE}" -B -m contentgen --out "${VYR_CONTENT_DIR}" --quiet
    --oggenc "$<TARGET_FILE:vyr_oggenc>" --fontgen "$<TARGET_FILE:vyr_fontgen>"
  COMMAND "${CMAKE_COMMAND}" -E touch "${VYR_CONTENT_STAMP}"
  WORKING_DIRECTORY "${VYR_TOOLS_DIR}"
  DEPENDS ${VYR_CONTENTGEN_SOURCES} vyr_oggenc vyr_fontgen
  COMMENT "Generating content into ${VYR_CONTENT_DIR}"
  VERBATIM)
# The engine's shaders are source files; they are copied next to the generated core content so
# that one folder holds everything the engine reads from "core/...".
get_filename_component(VYR_SHADER_SOURCE_DIR "${CMAKE_CURRENT_LIST_DIR}/../core2/shaders" ABSOLUTE)
file(GLOB VYR_SHADER_SOURCES CONFIGURE_DEPENDS "${VYR_SHADER_SOURCE_DIR}/*.glsl")
set(VYR_SHADER_STAMP "${VYR_CONTENT_DIR}/core/shaders/shaders.stamp")
add_custom_command(
  OUTPUT "${VYR_SHADER_STAMP}"
  COMMAND "${CMAKE_COMMAND}" -E make_directory "${VYR_CONTENT_DIR}/core/shaders"
  COMMAND "${CMAKE_COMMAND}" -E copy_if_different ${VYR_SHADER_SOURCES} "${VYR_CONTENT_DIR}/core/shaders/"
  COMMAND "${CMAKE_COMMAND}" -E touch "${VYR_SHADER_STAMP}"
  DEPENDS ${VYR_SHADER_SOURCES}
  COMMENT "Copying shaders into ${VYR_CONTENT_DIR}/core/shaders"
  VERBATIM)
add_custom_target(vyr_content ALL DEPENDS "${VYR_CONTENT_STAMP}" "${VYR_SHADER_STAMP}")
