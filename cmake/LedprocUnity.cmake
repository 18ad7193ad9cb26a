# Unity builds: a target's sources compile in batches of eight, each batch one
# translation unit that includes them, so the Qt and gtest headers are read
# once a batch instead of once a file. A file whose file-local names, using-
# directive or macro would reach into the files after it is kept out of the
# batches where its target is made (SKIP_UNITY_BUILD_INCLUSION, with the
# reason); scripts/check-unity.py, the test UnityBatches, finds such files.
option(LEDPROC_UNITY "Compile each target's sources in unity batches" ON)

# One <target>.txt per unity target, listing the sources that go in batches:
# what check-unity.py reads.
set(LEDPROC_UNITY_LISTS ${CMAKE_BINARY_DIR}/unity-sources)
file(REMOVE_RECURSE ${LEDPROC_UNITY_LISTS})

function(ledproc_unity target)
  if(NOT LEDPROC_UNITY)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  # The exclusions are set after the target is made: list the batched sources
  # once the folder's CMakeLists.txt has been read to its end.
  cmake_language(EVAL CODE "cmake_language(DEFER CALL ledproc_unity_list [[${target}]])")
endfunction()

function(ledproc_unity_list target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(folder ${target} SOURCE_DIR)
  set(batched)
  foreach(source IN LISTS sources)
    get_filename_component(path ${source} ABSOLUTE BASE_DIR ${folder})
    get_source_file_property(skip ${source} SKIP_UNITY_BUILD_INCLUSION)
    get_source_file_property(generated ${source} GENERATED)
    if(path MATCHES "\\.cpp$" AND NOT skip AND NOT generated)
      list(APPEND batched ${path})
    endif()
  endforeach()
  list(JOIN batched "\n" text)
  file(WRITE ${LEDPROC_UNITY_LISTS}/${target}.txt "${text}\n")
endfunction()
