# The project's own content (models, textures, materials), made by tools/contentgen into
# ${VYR_CONTENT_DIR} = <build>/content. Generated files never go into the source tree.
# The generator only needs Python 3's standard library. It rewrites a file only when its bytes
# change, so the engine's caches next to unchanged models stay valid across regenerations.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

get_filename_component(VYR_TOOLS_DIR "${CMAKE_CURRENT_LIST_DIR}/../tools" ABSOLUTE)
set(VYR_CONTENT_DIR "${CMAKE_BINARY_DIR}/content")
# Inside the content folder, so that deleting the folder makes the next build regenerate it.
set(VYR_CONTENT_STAMP "${VYR_CONTENT_DIR}/contentgen.stamp")

file(GLOB_RECURSE VYR_CONTENTGEN_SOURCES CONFIGURE_DEPENDS "${VYR_TOOLS_DIR}/contentgen/*.py")
list(FILTER VYR_CONTENTGEN_SOURCES EXCLUDE REGEX "/contentgen/tests/")

add_custom_command(
  OUTPUT "${VYR_CONTENT_STAMP}"
  COMMAND "${Python3_EXECUTABLE}" -B -m contentgen --out "${VYR_CONTENT_DIR}" --quiet
  COMMAND "${CMAKE_COMMAND}" -E touch "${VYR_CONTENT_STAMP}"
  WORKING_DIRECTORY "${VYR_TOOLS_DIR}"
  DEPENDS ${VYR_CONTENTGEN_SOURCES}
  COMMENT "Generating content into ${VYR_CONTENT_DIR}"
  VERBATIM)
add_custom_target(vyr_content ALL DEPENDS "${VYR_CONTENT_STAMP}")
