# Helpers that turn source folders into targets: every .cpp below the listed
# folders belongs to the target, so adding a file needs no CMake edit.
#
# Layers: a library made by orlix_library compiles against its own include
# root, build/layers/<target>/, which holds links to its own folders and to
# the folders of the orlix libraries it lists in LIBS (and theirs, down the
# graph), and to nothing else. An #include of a folder that is not declared
# there fails to compile, both in the folder's sources and in its headers
# (every header is also compiled on its own, see orlix_check_headers).

set(ORLIX_WARNINGS -Wall -Wextra -Wpedantic)
option(ORLIX_WERROR "Treat warnings as errors" OFF)

function(orlix_apply_flags target)
  target_compile_options(${target} PRIVATE ${ORLIX_WARNINGS})
  if(ORLIX_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(ORLIX_SANITIZE STREQUAL "address")
    target_compile_options(${target} PUBLIC -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  elseif(ORLIX_SANITIZE STREQUAL "thread")
    target_compile_options(${target} PUBLIC -fsanitize=thread -fno-omit-frame-pointer)
    target_link_options(${target} PUBLIC -fsanitize=thread)
  endif()
endfunction()

function(orlix_collect out)
  set(files)
  foreach(dir ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND files ${found})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# The folders a library may include: its own and, through its orlix LIBS, theirs.
function(orlix_layer_dirs out name own_dirs libs)
  set(dirs ${own_dirs})
  foreach(lib ${libs})
    get_property(lib_dirs GLOBAL PROPERTY ORLIX_LAYER_DIRS_${lib})
    list(APPEND dirs ${lib_dirs})
  endforeach()
  list(REMOVE_DUPLICATES dirs)
  set_property(GLOBAL PROPERTY ORLIX_LAYER_DIRS_${name} ${dirs})
  set(${out} ${dirs} PARENT_SCOPE)
endfunction()

# Rebuilds build/layers/<name>/ with one link per allowed folder.
function(orlix_make_include_root out name dirs)
  set(root ${CMAKE_BINARY_DIR}/layers/${name})
  file(REMOVE_RECURSE ${root})
  foreach(dir ${dirs})
    get_filename_component(parent ${root}/${dir} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${dir} ${root}/${dir} SYMBOLIC)
  endforeach()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# Compiles every header of the library's folders on its own against the
# library's include root, so a header that includes an undeclared folder (or
# that is not self-contained) fails the build even when no .cpp includes it.
function(orlix_check_headers name root dirs libs)
  set(check_sources)
  foreach(dir ${dirs})
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/${dir}/*.h)
    foreach(header ${headers})
      string(MAKE_C_IDENTIFIER ${header} id)
      set(tu ${CMAKE_BINARY_DIR}/layers/checks/${name}/${id}.cpp)
      set(content "#include \"${header}\"\n")
      if(EXISTS ${tu})
        file(READ ${tu} old)
      else()
        set(old "")
      endif()
      if(NOT old STREQUAL content)
        file(WRITE ${tu} ${content})
      endif()
      list(APPEND check_sources ${tu})
    endforeach()
  endforeach()
  if(check_sources)
    add_library(${name}_headers OBJECT ${check_sources})
    target_include_directories(${name}_headers PRIVATE ${root})
    target_link_libraries(${name}_headers PRIVATE ${libs})
    orlix_apply_flags(${name}_headers)
  endif()
endfunction()

# orlix_library(name DIRS dir... LIBS lib...)
# LIBS are the only libraries (and so the only folders) the library may use.
function(orlix_library name)
  cmake_parse_arguments(A "" "" "DIRS;LIBS" ${ARGN})
  orlix_layer_dirs(dirs ${name} "${A_DIRS}" "${A_LIBS}")
  orlix_make_include_root(root ${name} "${dirs}")
  orlix_collect(sources ${A_DIRS})
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PRIVATE ${root})
    target_link_libraries(${name} PUBLIC ${A_LIBS})
    orlix_apply_flags(${name})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${A_LIBS})
  endif()
  orlix_check_headers(${name} ${root} "${A_DIRS}" "${A_LIBS}")
endfunction()

# orlix_executable(name DIRS dir... LIBS lib...)
# Executables sit above every layer and see the whole tree.
function(orlix_executable name)
  cmake_parse_arguments(A "" "" "DIRS;LIBS" ${ARGN})
  orlix_collect(sources ${A_DIRS})
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${A_LIBS})
  orlix_apply_flags(${name})
endfunction()
