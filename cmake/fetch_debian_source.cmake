# Unpacks Debian's source package PACKAGE at VERSION into DEST with apt-get source, unless DEST
# already holds that version. apt checks the files against the archive's signed Sources index
# and dpkg-source applies Debian's patches. The unpacked tree is moved into place only once
# complete, so a fetch cut short is simply made again.
foreach(var PACKAGE VERSION DEST)
  if(NOT ${var})
    message(FATAL_ERROR "fetch_debian_source.cmake: ${var} is not set")
  endif()
endforeach()

if(EXISTS "${DEST}/debian/changelog")
  file(STRINGS "${DEST}/debian/changelog" top LIMIT_COUNT 1)
  if(top MATCHES "^${PACKAGE} \\(([^)]+)\\)" AND CMAKE_MATCH_1 STREQUAL VERSION)
    return()
  endif()
endif()

set(work "${DEST}.fetch")
file(REMOVE_RECURSE "${work}" "${DEST}")
file(MAKE_DIRECTORY "${work}")
message(STATUS "Fetching Debian's source of ${PACKAGE} ${VERSION}")
execute_process(COMMAND apt-get source -qq --only-source "${PACKAGE}=${VERSION}"
                WORKING_DIRECTORY "${work}" RESULT_VARIABLE rc)
file(GLOB unpacked LIST_DIRECTORIES true "${work}/${PACKAGE}-*")
list(FILTER unpacked EXCLUDE REGEX "\\.(dsc|tar\\..*)$")
if(NOT rc EQUAL 0 OR NOT unpacked)
  message(FATAL_ERROR "apt-get source ${PACKAGE}=${VERSION} failed (exit ${rc}): it needs the "
                      "deb-src entries and dpkg-dev that scripts/install-deps.sh sets up")
endif()
file(RENAME "${unpacked}" "${DEST}")
file(REMOVE_RECURSE "${work}")
