# The built-in tables: every data file, with its DataFile enumerator and field count, is listed
# here and compiled into a generated source of parlo_core. A broken row fails the build with
# "file:line: message".
set(PARLO_TABLE_DATA ${CMAKE_CURRENT_SOURCE_DIR}/content/data)
set(PARLO_TABLE_FILES
  kYomomma          1 yomomma.txt
  kEncounters       1 encounters.txt
  kPartners         1 partners.txt
  kGreetings        1 greetings.txt
  kFortunes         1 fortunes.txt
  kFightAttacks     2 fight_attacks.txt
  kJokes            2 jokes.txt
  kInsultArticles   1 insult_articles.txt
  kInsultQuantities 1 insult_quantities.txt
  kInsultAdjectives 1 insult_adjectives.txt
  kInsultNouns      1 insult_nouns.txt
  kWords            1 words.txt
  kTriviaBlock1     2 trivia_block1.txt
  kTriviaBlock2     2 trivia_block2.txt
)

set(_parlo_table_args)
set(_parlo_table_paths)
list(LENGTH PARLO_TABLE_FILES _parlo_count)
math(EXPR _parlo_last "${_parlo_count} - 1")
foreach(_i RANGE 0 ${_parlo_last} 3)
  math(EXPR _fields "${_i} + 1")
  math(EXPR _file "${_i} + 2")
  list(GET PARLO_TABLE_FILES ${_i} _enumerator)
  list(GET PARLO_TABLE_FILES ${_fields} _field_count)
  list(GET PARLO_TABLE_FILES ${_file} _name)
  list(APPEND _parlo_table_args ${_enumerator} ${_field_count} ${PARLO_TABLE_DATA}/${_name})
  list(APPEND _parlo_table_paths ${PARLO_TABLE_DATA}/${_name})
endforeach()

if(PARLO_EMBED_TABLES_TOOL)
  set(_parlo_embed_tool ${PARLO_EMBED_TABLES_TOOL})
else()
  set(_parlo_embed_tool parlo_embed_tables)
endif()

set(PARLO_EMBEDDED_TABLES_CPP ${CMAKE_CURRENT_BINARY_DIR}/generated/embedded_tables.cpp)
add_custom_command(
  OUTPUT ${PARLO_EMBEDDED_TABLES_CPP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/generated
  COMMAND ${_parlo_embed_tool} ${PARLO_EMBEDDED_TABLES_CPP} ${_parlo_table_args}
  DEPENDS ${_parlo_embed_tool} ${_parlo_table_paths}
  COMMENT "Embedding the built-in tables"
  VERBATIM
)

set(PARLO_CONTENT_SOURCES
  content/random_row.cpp
  content/unused_rows.cpp
  content/fill_tables.cpp
  content/table_format.cpp
  content/own_tables.cpp
  ${PARLO_EMBEDDED_TABLES_CPP}
)
