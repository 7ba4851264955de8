# Unpacks Debian's source package of RE2 at VERSION into DEST, ready to build, unless DEST
# already holds that version. apt checks the files against the archive's signed Sources index
# and dpkg-source applies Debian's patches. The tree is moved into place only once complete, so
# a fetch cut short is simply made again.
if(NOT VERSION OR NOT DEST)
  message(FATAL_ERROR "fetch_re2_source.cmake needs VERSION and DEST")
endif()

if(EXISTS "${DEST}/debian/changelog")
  file(STRINGS "${DEST}/debian/changelog" top LIMIT_COUNT 1)
  if(top MATCHES "^re2 \\(([^)]+)\\)" AND CMAKE_MATCH_1 STREQUAL VERSION)
    return()
  endif()
endif()

set(work "${DEST}.fetch")
file(REMOVE_RECURSE "${work}" "${DEST}")
file(MAKE_DIRECTORY "${work}")
message(STATUS "Fetching Debian's source of re2 ${VERSION}")
execute_process(COMMAND apt-get source -qq --only-source "re2=${VERSION}"
                WORKING_DIRECTORY "${work}" RESULT_VARIABLE rc)
file(GLOB unpacked LIST_DIRECTORIES true "${work}/re2-*")
list(FILTER unpacked EXCLUDE REGEX "\\.(dsc|tar\\..*)$")
if(NOT rc EQUAL 0 OR NOT unpacked)
  message(FATAL_ERROR "apt-get source re2=${VERSION} failed (exit ${rc}): it needs the deb-src "
                      "entries and dpkg-dev that scripts/install-deps.sh sets up")
endif()

# Debian's source leaves out the generated tables and makes them again from the system's Unicode
# data (unicode-data), as its own build does.
foreach(step "perl_groups;perl;re2/make_perl_groups.pl"
             "unicode_casefold;python3;re2/make_unicode_casefold.py"
             "unicode_groups;python3;re2/make_unicode_groups.py")
  list(GET step 0 table)
  list(SUBLIST step 1 -1 command)
  execute_process(COMMAND ${command} WORKING_DIRECTORY "${unpacked}"
                  OUTPUT_FILE "${unpacked}/re2/${table}.cc" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "making RE2's ${table} table failed (exit ${rc})")
  endif()
endforeach()

file(RENAME "${unpacked}" "${DEST}")
file(REMOVE_RECURSE "${work}")
