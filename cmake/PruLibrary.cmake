# pru_library(NAME DIR DEPS...): a static library of every .cpp file in DIR (its subfolders
# included), so that adding a source file needs no change here.
function(pru_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  if(ARG_SOURCES)
    add_library(${name} STATIC ${ARG_SOURCES})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# pru_include_root(TARGET SCOPE FOLDER): the code of FOLDER (a folder at the top of the source
# tree) is included as "FOLDER/..." by TARGET and, with SCOPE PUBLIC or INTERFACE, by the targets
# that link it, and by no other. Each folder has an include root of its own in the build tree
# that holds only a link to it, so that no target sees the whole source tree: a file cannot
# include a layer that its target does not link, such as a layer above its own.
function(pru_include_root target scope folder)
  pru_make_include_root(${folder} root)
  target_include_directories(${target} ${scope} $<BUILD_INTERFACE:${root}>)
endfunction()

# pru_include_root_here(FOLDER): the same for every target of the calling folder and its
# subfolders: for tests/, bench/ and fuzz/, which sit above every layer.
function(pru_include_root_here folder)
  pru_make_include_root(${folder} root)
  include_directories(${root})
endfunction()

function(pru_make_include_root folder result)
  set(root ${PROJECT_BINARY_DIR}/include_roots/${folder})
  if(NOT IS_SYMLINK ${root}/${folder})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endif()
  set(${result} ${root} PARENT_SCOPE)
endfunction()
