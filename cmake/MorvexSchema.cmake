# The recordset classes and the table catalogue of every database kind are
# generated from res/schema/<kind in lower case>.schema at build time into
# <build>/generated/db/generated, included as "db/generated/<Kind>Sets.h".
# The catalogue is a library of its own (morvex_schema) so that build tools
# can use it without the recordsets; the recordsets join morvex_db.
set(MORVEX_SCHEMA_KINDS Parameters Personals PersonalFile RaceFile ActivityFile CalibrationFile)

set(schema_root ${CMAKE_BINARY_DIR}/generated)
set(schema_dir ${schema_root}/db/generated)
set(schema_inputs "")
set(schema_sets "")
foreach(kind ${MORVEX_SCHEMA_KINDS})
  string(TOLOWER ${kind} stem)
  list(APPEND schema_inputs ${CMAKE_SOURCE_DIR}/res/schema/${stem}.schema)
  list(APPEND schema_sets ${schema_dir}/${kind}Sets.h ${schema_dir}/${kind}Sets.cpp)
endforeach()
set(schema_catalogue ${schema_dir}/SchemaCatalogue.cpp)

add_custom_command(
  OUTPUT ${schema_sets} ${schema_catalogue}
  COMMAND morvex_schemagen -o ${schema_dir} ${schema_inputs}
  DEPENDS ${schema_inputs} morvex_schemagen
  COMMENT "Generating recordsets and the table catalogue from res/schema"
  VERBATIM)

add_library(morvex_schema STATIC ${schema_catalogue})
target_include_directories(morvex_schema PUBLIC ${CMAKE_SOURCE_DIR})
morvex_warnings(morvex_schema)

if(TARGET morvex_db)
  target_sources(morvex_db PRIVATE ${schema_sets})
  target_include_directories(morvex_db PUBLIC ${schema_root})
  target_link_libraries(morvex_db PUBLIC morvex_schema)
endif()
