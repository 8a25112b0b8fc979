# Our own code builds warning-free; Qt's headers come in as system headers.
function(korvo_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

# One static library per source folder: every .cpp/.h/.ui/.qrc directly in the folder, and in the FOLDERS
# (relative to the project) that join it. ONLY keeps just the files whose path matches its expression;
# EXCLUDE drops those that match one of its expressions.
function(korvo_library name)
    cmake_parse_arguments(ARG "" "ONLY" "DEPENDS;FOLDERS;EXCLUDE" ${ARGN})
    set(sources)
    foreach(folder ${CMAKE_CURRENT_SOURCE_DIR} ${ARG_FOLDERS})
        cmake_path(ABSOLUTE_PATH folder BASE_DIRECTORY ${PROJECT_SOURCE_DIR})
        file(GLOB folder_sources CONFIGURE_DEPENDS
            ${folder}/*.cpp ${folder}/*.h ${folder}/*.ui ${folder}/*.qrc)
        list(APPEND sources ${folder_sources})
    endforeach()
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    if(ARG_ONLY)
        list(FILTER sources INCLUDE REGEX "${ARG_ONLY}")
    endif()
    foreach(pattern ${ARG_EXCLUDE})
        list(FILTER sources EXCLUDE REGEX "${pattern}")
    endforeach()
    set(compiled ${sources})
    list(FILTER compiled INCLUDE REGEX "\\.cpp$")
    if(NOT compiled)
        # A folder whose code is still to come: nothing to compile, only its dependencies to pass on.
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} INTERFACE ${ARG_DEPENDS})
        return()
    endif()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
    korvo_warnings(${name})
endfunction()

# Lets the target include the generated headers of the screen layouts ("ui_HomeViewController.h"). The
# layouts are listed as sources too: found only through the search path, a changed layout would not
# regenerate its header.
function(korvo_use_layouts target)
    file(GLOB layouts CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/layouts/*.ui)
    target_sources(${target} PRIVATE ${layouts})
    set_target_properties(${target} PROPERTIES AUTOUIC_SEARCH_PATHS ${PROJECT_SOURCE_DIR}/resources/layouts)
endfunction()

# Every tests/<folder>/tst_<name>.cpp is one Qt Test executable and one ctest test, named after the folder
# (tests/platform/maps/tst_mapview.cpp: platform.maps.tst_mapview). SUPPORT is the test helpers it links:
# those of the whole app (korvo_testsupport) unless a lower part's are enough. The tests named in
# ON_PRIVATE_BUS run on a D-Bus session bus of their own, where they may play the desktop's services. Those
# in ON_DESKTOP run on a private bus too, in an X server of their own: Qt offers its accessible tree to the
# accessibility bus (started on demand by that session bus) only on X11.
function(korvo_tests)
    cmake_parse_arguments(ARG "" "SUPPORT" "DEPENDS;ON_PRIVATE_BUS;ON_DESKTOP" ${ARGN})
    if(NOT ARG_SUPPORT)
        set(ARG_SUPPORT korvo_testsupport)
    endif()
    file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
    string(REPLACE "/" "." folder ${relative})
    foreach(test_source ${tests})
        get_filename_component(test_name ${test_source} NAME_WE)
        string(REPLACE "." "_" target ${folder}_${test_name})
        add_executable(${target} ${test_source})
        target_link_libraries(${target} PRIVATE Qt6::Test ${ARG_SUPPORT} ${ARG_DEPENDS})
        # Only the search path: several tests of one folder listing the layouts would generate the same
        # headers twice.
        set_target_properties(${target} PROPERTIES AUTOUIC_SEARCH_PATHS ${PROJECT_SOURCE_DIR}/resources/layouts)
        korvo_warnings(${target})
        set(platform "QT_QPA_PLATFORM=offscreen")
        if(test_name IN_LIST ARG_ON_DESKTOP)
            find_program(KORVO_DBUS_RUN_SESSION dbus-run-session REQUIRED)
            find_program(KORVO_XVFB_RUN xvfb-run REQUIRED)
            add_test(NAME ${folder}.${test_name}
                     COMMAND ${KORVO_DBUS_RUN_SESSION} -- ${KORVO_XVFB_RUN} --auto-servernum
                             $<TARGET_FILE:${target}>)
            set(platform "QT_QPA_PLATFORM=xcb;QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1")
            # The X keyboard library copies names with strndup from buffers without a terminating zero, which is
            # allowed, but the sanitizer's strict string checks read on to a zero and call it an overflow; and
            # the X and accessibility libraries loaded and unloaded at run time leave memory the leak checker
            # cannot even name.
            if(KORVO_SANITIZE)
                set_tests_properties(${folder}.${test_name} PROPERTIES
                    ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_append::strict_string_checks=0:detect_leaks=0")
            endif()
        elseif(test_name IN_LIST ARG_ON_PRIVATE_BUS)
            find_program(KORVO_DBUS_RUN_SESSION dbus-run-session REQUIRED)
            add_test(NAME ${folder}.${test_name}
                     COMMAND ${KORVO_DBUS_RUN_SESSION} --config-file=${PROJECT_SOURCE_DIR}/tests/support/session-bus.conf
                             -- $<TARGET_FILE:${target}>)
        else()
            add_test(NAME ${folder}.${test_name} COMMAND ${target})
            # The others reach no desktop: in a session that offers the desktop portal, a hand-over would go
            # to the person's real programs instead of a test's fake opener.
            set_tests_properties(${folder}.${test_name} PROPERTIES
                ENVIRONMENT_MODIFICATION "DBUS_SESSION_BUS_ADDRESS=set:unix:path=/nonexistent/korvo-tests")
        endif()
        set_tests_properties(${folder}.${test_name} PROPERTIES
            ENVIRONMENT "${platform}"
            TIMEOUT 120)
    endforeach()
endfunction()
