# The listing in every language: packaging/po holds one .po file a language, named in its
# LINGUAS, with the texts of the desktop entry, the runner's metadata and the metainfo; gettext's
# msgfmt merges them into the installed files at build time. A text whose English changes drops
# out of every language until its .po entries follow (tests/packaging/listing_test.sh sees it).

find_program(TALLYWICK_MSGFMT msgfmt REQUIRED)
find_program(TALLYWICK_XMLLINT xmllint REQUIRED)
set(TALLYWICK_LISTING_PO_DIR ${PROJECT_SOURCE_DIR}/packaging/po)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${TALLYWICK_LISTING_PO_DIR}/LINGUAS)
file(STRINGS ${TALLYWICK_LISTING_PO_DIR}/LINGUAS TALLYWICK_LISTING_LANGUAGES REGEX "^[^#]")
set(TALLYWICK_LISTING_INPUTS ${TALLYWICK_LISTING_PO_DIR}/LINGUAS
    ${TALLYWICK_LISTING_PO_DIR}/its/listing.its ${TALLYWICK_LISTING_PO_DIR}/its/listing.loc)
foreach(language IN LISTS TALLYWICK_LISTING_LANGUAGES)
    list(APPEND TALLYWICK_LISTING_INPUTS ${TALLYWICK_LISTING_PO_DIR}/${language}.po)
endforeach()

# Writes output from template, a configured desktop entry (MODE desktop) or metainfo file (MODE
# xml), with every language's texts, and builds it with target.
function(tallywick_translated_listing mode template output target)
    if(mode STREQUAL "desktop")
        add_custom_command(OUTPUT ${output}
            COMMAND ${TALLYWICK_MSGFMT} --desktop --template=${template}
                    -d ${TALLYWICK_LISTING_PO_DIR} -o ${output}
            DEPENDS ${template} ${TALLYWICK_LISTING_INPUTS}
            COMMENT "Translating ${template}"
            VERBATIM)
    else()
        # msgfmt drops the blanks between elements; xmllint lays the file out again, a line each.
        add_custom_command(OUTPUT ${output}
            COMMAND ${CMAKE_COMMAND} -E env GETTEXTDATADIRS=${TALLYWICK_LISTING_PO_DIR}
                    ${TALLYWICK_MSGFMT} --xml -L TallywickListing --template=${template}
                    -d ${TALLYWICK_LISTING_PO_DIR} -o ${output}.merged
            COMMAND ${TALLYWICK_XMLLINT} --format --output ${output} ${output}.merged
            DEPENDS ${template} ${TALLYWICK_LISTING_INPUTS}
            COMMENT "Translating ${template}"
            VERBATIM)
    endif()
    add_custom_target(${target} ALL DEPENDS ${output})
endfunction()
