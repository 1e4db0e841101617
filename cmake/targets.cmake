# The kinds of target that the folders declare.

set(NAVRO_PROGRAMS_DIR ${CMAKE_BINARY_DIR}/libexec/navro)
set(NAVRO_SHIPPED_DIR ${CMAKE_BINARY_DIR}/share/navro/C)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/bin ${NAVRO_PROGRAMS_DIR} ${NAVRO_SHIPPED_DIR})

if(NOT NAVRO_SANITIZE)
    # A change of program is an exec: the less to load, the sooner it speaks.
    set(NAVRO_PROGRAM_LINK_OPTIONS -static-libstdc++ -static-libgcc -Wl,--gc-sections)
endif()

# Linking this makes a target's string literals code page 437.
add_library(codepage437 INTERFACE)
target_compile_options(codepage437 INTERFACE -fexec-charset=CP437)

# Everything that a start of the launcher needs.
add_custom_target(suite)

# navro_sources(VARIABLE [EXCEPT file...]): the .cpp files of the current folder.
function(navro_sources variable)
    cmake_parse_arguments(ARG "" "" "EXCEPT" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} *.cpp)
    list(REMOVE_ITEM sources "" ${ARG_EXCEPT})
    set(${variable} ${sources} PARENT_SCOPE)
endfunction()

# navro_modules(NAME source...): modules of the suite that programs and tests link. They stay object files,
# so that their hook bodies always replace the library's weak ones. Object files are not passed on: a
# program lists every such target that it needs.
function(navro_modules name)
    add_library(${name} OBJECT ${ARGN})
    target_link_libraries(${name} PRIVATE codepage437)
endfunction()

# navro_marker(PATH): a program file on drive C:, such as DOS/FIND.EXE.
function(navro_marker path)
    file(CONFIGURE OUTPUT ${NAVRO_SHIPPED_DIR}/${path} CONTENT "NAVRO - programma\n")
endfunction()

# navro_program(NAME SOURCES ... [LIBRARIES ...] MARKERS path...): a program of the machine. The name of each
# marker selects it.
function(navro_program name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES;MARKERS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} platform codepage437)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${NAVRO_PROGRAMS_DIR})
    target_link_options(${name} PRIVATE ${NAVRO_PROGRAM_LINK_OPTIONS})
    add_dependencies(suite ${name})
    foreach(marker ${ARG_MARKERS})
        navro_marker(${marker})
        get_filename_component(stem ${marker} NAME_WE)
        if(NOT stem STREQUAL name)
            file(CREATE_LINK ${name} ${NAVRO_PROGRAMS_DIR}/${stem} SYMBOLIC)
        endif()
    endforeach()
endfunction()

# navro_test(NAME SOURCES ... [LIBRARIES ...]): each test runs in a process of its own, so the modules' state
# starts fresh. Tests of the suite add codepage437 to their libraries.
function(navro_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} test_support)
    target_compile_options(${name} PRIVATE -O0)
    add_dependencies(${name} suite)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                         PROPERTIES TIMEOUT 300)
endfunction()

# navro_benchmark(NAME SOURCES ... [LIBRARIES ...]): built by the target "benchmarks", into build/bench.
function(navro_benchmark name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
    add_executable(${name} EXCLUDE_FROM_ALL ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} test_support)
    add_dependencies(${name} suite)
    add_dependencies(benchmarks ${name})
endfunction()

# navro_subfolders(): adds every folder below this one that has a CMakeLists.txt.
function(navro_subfolders)
    file(GLOB lists CONFIGURE_DEPENDS */CMakeLists.txt)
    foreach(list ${lists})
        get_filename_component(folder ${list} DIRECTORY)
        add_subdirectory(${folder})
    endforeach()
endfunction()
