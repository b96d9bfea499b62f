# Run by CPack before it packs: the newest changelog entry must be this
# version's, so that a new version is not packed with the last one's notes.
file(STRINGS "${CPACK_CONO_CHANGELOG}" cono_changelog_top LIMIT_COUNT 1)
if(NOT cono_changelog_top MATCHES "^${CPACK_PACKAGE_NAME} \\(([^)]+)\\)")
    message(FATAL_ERROR "${CPACK_CONO_CHANGELOG}: the first line is not a changelog entry's heading")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL CPACK_PACKAGE_VERSION)
    message(FATAL_ERROR "${CPACK_CONO_CHANGELOG}: the newest entry is for ${CMAKE_MATCH_1}, "
                        "the package is ${CPACK_PACKAGE_VERSION}: add an entry at the top")
endif()
