# SPDX-FileCopyrightText: 2026 The Tamblo II developers
# SPDX-License-Identifier: MIT
# The catalogues: po/tamblo2.pot extracted from the sources that po/POTFILES names, one LANG.po for each
# language of po/LINGUAS, compiled into LANG/LC_MESSAGES/tamblo2.mo under locale/ of the build folder,
# where the program finds them beside itself, and installed under share/locale.
find_program(TAMBLO_MSGFMT msgfmt REQUIRED)
find_program(TAMBLO_XGETTEXT xgettext)
find_program(TAMBLO_MSGMERGE msgmerge)

file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/LINGUAS TAMBLO_LANGUAGES REGEX "^[a-z]")
set(TAMBLO_POT ${CMAKE_CURRENT_LIST_DIR}/tamblo2.pot)
set(mo_files)
foreach(language IN LISTS TAMBLO_LANGUAGES)
    set(po ${CMAKE_CURRENT_LIST_DIR}/${language}.po)
    set(mo ${CMAKE_BINARY_DIR}/locale/${language}/LC_MESSAGES/tamblo2.mo)
    add_custom_command(OUTPUT ${mo}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/locale/${language}/LC_MESSAGES
        COMMAND ${TAMBLO_MSGFMT} --check -o ${mo} ${po}
        DEPENDS ${po} VERBATIM)
    install(FILES ${mo} DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/${language}/LC_MESSAGES)
    list(APPEND mo_files ${mo})
endforeach()
add_custom_target(catalogues ALL DEPENDS ${mo_files})

# The template's extraction, which the test po_template_current repeats: the marks of game/catalogue.h.
set(TAMBLO_XGETTEXT_OPTIONS --language=C++ --from-code=UTF-8 --add-comments=TRANSLATORS: --keyword
    --keyword=tr --keyword=trc:1c,2 --keyword=trn:1,2 --keyword=trnc:1c,2,3 --keyword=N_
    --package-name=tamblo2 --package-version=${PROJECT_VERSION} --msgid-bugs-address=
    "--copyright-holder=The Tamblo II developers" --sort-by-file --add-location=file --no-wrap)
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/POTFILES TAMBLO_POTFILES REGEX "^[^#]")
# `cmake --build build --target pot`: the template extracted again, and each language merged with it.
if(TAMBLO_XGETTEXT AND TAMBLO_MSGMERGE)
    set(merges)
    foreach(language IN LISTS TAMBLO_LANGUAGES)
        list(APPEND merges COMMAND ${TAMBLO_MSGMERGE} --quiet --update --backup=none --no-wrap
             ${CMAKE_CURRENT_LIST_DIR}/${language}.po ${TAMBLO_POT})
    endforeach()
    find_program(TAMBLO_PYTHON3 NAMES python3 REQUIRED)
    add_custom_target(pot
        COMMAND ${TAMBLO_PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/check.py extract ${PROJECT_SOURCE_DIR} ${TAMBLO_XGETTEXT}
                ${TAMBLO_XGETTEXT_OPTIONS}
        ${merges}
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} VERBATIM)
endif()

if(BUILD_TESTING)
    find_program(TAMBLO_PYTHON3 NAMES python3 REQUIRED)
    if(TAMBLO_XGETTEXT)
        add_test(NAME po_template_current COMMAND ${TAMBLO_PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/check.py template
            ${PROJECT_SOURCE_DIR} ${TAMBLO_XGETTEXT} ${TAMBLO_XGETTEXT_OPTIONS})
    endif()
    add_test(NAME po_languages_complete COMMAND ${TAMBLO_PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/check.py complete
        ${PROJECT_SOURCE_DIR} ${TAMBLO_MSGFMT} ${TAMBLO_LANGUAGES})
    set_tests_properties(po_languages_complete PROPERTIES LABELS catalogue)
    if(TAMBLO_XGETTEXT)
        set_tests_properties(po_template_current PROPERTIES LABELS catalogue)
    endif()

    # The language tests choose a language by LANGUAGE, which GNU gettext ignores in a C locale; and
    # Debian 13's C.UTF-8 counts as C. So they run in a real locale, compiled here from Debian's locale
    # sources (package locales) and found through LOCPATH, whatever locales the machine has generated.
    set(TAMBLO_TEST_LOCALE en_US.UTF-8)
    set(TAMBLO_TEST_LOCPATH ${CMAKE_BINARY_DIR}/locales)
    find_program(TAMBLO_LOCALEDEF localedef)
    find_path(TAMBLO_LOCALE_SOURCES en_US PATHS /usr/share/i18n/locales NO_DEFAULT_PATH)
    if(TAMBLO_LOCALEDEF AND TAMBLO_LOCALE_SOURCES)
        set(locale_file ${TAMBLO_TEST_LOCPATH}/${TAMBLO_TEST_LOCALE}/LC_MESSAGES/SYS_LC_MESSAGES)
        add_custom_command(OUTPUT ${locale_file}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${TAMBLO_TEST_LOCPATH}
            COMMAND ${TAMBLO_LOCALEDEF} --no-archive -i ${TAMBLO_LOCALE_SOURCES}/en_US -f UTF-8
                    ${TAMBLO_TEST_LOCPATH}/${TAMBLO_TEST_LOCALE}
            DEPENDS ${TAMBLO_LOCALE_SOURCES}/en_US VERBATIM)
        add_custom_target(test_locale ALL DEPENDS ${locale_file})
        set(TAMBLO_TEST_LOCALE_FOUND ON)
    else()
        message(WARNING "No localedef or no locale sources in /usr/share/i18n/locales (package locales, which "
            "tools/test installs): the tests in another language than English are disabled")
        set(TAMBLO_TEST_LOCALE_FOUND OFF)
    endif()
endif()

# The language tests, disabled where the test locale cannot be made. They give LOCPATH to the program
# alone: a LOCPATH hides the system's locales, C.UTF-8 among them, from everything else.
function(tamblo_test_locale)
    if(NOT TAMBLO_TEST_LOCALE_FOUND)
        set_tests_properties(${ARGN} PROPERTIES DISABLED ON)
    endif()
endfunction()

# The tests of this folder that set no language of their own run in the source's, English, whatever
# the language of whoever runs them: the program and the browsers would otherwise speak that one.
function(tamblo_tests_in_english)
    get_property(tests DIRECTORY PROPERTY TESTS)
    foreach(test IN LISTS tests)
        get_test_property(${test} ENVIRONMENT environment)
        if(NOT environment MATCHES "LANGUAGE=")
            set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT "LANGUAGE=" "LC_ALL=C.UTF-8")
        endif()
    endforeach()
endfunction()
