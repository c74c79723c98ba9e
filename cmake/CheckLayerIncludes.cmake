# Fails when a file under src/ includes from a folder above its own: each
# folder is one layer, and a file includes only from its own layer or from the
# layers below it (docs/ARCHITECTURE.md). A quoted include is read as a path
# from src/ ("data/LibConnection.h") or from the including file's folder.
# Run by ctest: cmake -DSOURCE_ROOT=<the src folder> -P CheckLayerIncludes.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_ROOT OR NOT IS_DIRECTORY "${SOURCE_ROOT}")
    message(FATAL_ERROR "No source folder: ${SOURCE_ROOT}")
endif()

# The layers each folder may include from besides its own, the whole order in
# one place. admin is beside app and uses the core only, which the core's own
# check and its link line keep free of widgets. demo, the demo catalogue's
# generator, stands on data alone; only admin (and the tests and benches)
# reach it, so the station never links it.
set(below_app kiosk search input ui controls platform data)
set(below_kiosk search input ui controls platform data)
set(below_search ui controls platform data)
set(below_input ui controls platform data)
set(below_ui controls platform data)
set(below_controls "")
set(below_platform data)
set(below_data "")
set(below_demo data)
set(below_admin search input platform demo data)
set(layers app kiosk search input ui controls platform data demo admin)

file(GLOB_RECURSE sources LIST_DIRECTORIES false RELATIVE "${SOURCE_ROOT}" "${SOURCE_ROOT}/*.h" "${SOURCE_ROOT}/*.cpp")
set(failures "")
set(checked 0)
foreach(source IN LISTS sources)
    string(REGEX MATCH "^[^/]+" layer "${source}")
    if(NOT layer IN_LIST layers)
        if(source MATCHES "/")
            list(APPEND failures "${source}: in folder ${layer}, which has no place in the layer order")
        endif()
        continue()
    endif()
    math(EXPR checked "${checked} + 1")
    get_filename_component(source_dir "${SOURCE_ROOT}/${source}" DIRECTORY)
    file(STRINGS "${SOURCE_ROOT}/${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS lines)
        if(NOT line MATCHES "include[ \t]*\"([^\"]+)\"")
            continue()
        endif()
        set(included "${CMAKE_MATCH_1}")
        # Beside the file first, as the compiler looks; then from src/.
        if(EXISTS "${source_dir}/${included}")
            cmake_path(ABSOLUTE_PATH included BASE_DIRECTORY "${source_dir}" NORMALIZE OUTPUT_VARIABLE target)
            cmake_path(RELATIVE_PATH target BASE_DIRECTORY "${SOURCE_ROOT}")
        else()
            set(target "${included}")
        endif()
        if(NOT target MATCHES "/")
            continue() # a file at the top of src/, or one the build generates
        endif()
        string(REGEX MATCH "^[^/]+" to "${target}")
        if(to STREQUAL layer)
            continue()
        endif()
        if(NOT to IN_LIST below_${layer})
            list(APPEND failures "${source}: \"${included}\" is in ${to}, not below ${layer}")
        endif()
    endforeach()
endforeach()

if(failures)
    list(JOIN failures "\n  " report)
    message(FATAL_ERROR "Includes that point up the layer order:\n  ${report}")
endif()
message(STATUS "${checked} sources, every include from its own layer or one below")
