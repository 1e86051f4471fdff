# Builds the audio tests with ThreadSanitizer in a build folder of their own and runs the tests
# in which the streaming thread runs beside the main thread: starting, stopping and destroying
# streams, through the virtual device and through OpenAL Soft.
# Expects SOURCE_DIR, BINARY_DIR, CXX_COMPILER, C_COMPILER and SUPPRESSIONS.
function(run)
  execute_process(COMMAND ${ARGV} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "failed (${result}): ${ARGV}")
  endif()
endfunction()

run(${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BINARY_DIR} -G Ninja -DQUORVEX_BENCH=OFF
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DCMAKE_C_COMPILER=${C_COMPILER}
    -DCMAKE_CXX_FLAGS=-fsanitize=thread -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread)
run(${CMAKE_COMMAND} --build ${BINARY_DIR} --target audio_tests audio_output_tests)

set(ENV{TSAN_OPTIONS} "halt_on_error=1 suppressions=${SUPPRESSIONS}")
run(${BINARY_DIR}/audio_tests --gtest_filter=Streaming.*:Music.*)
run(${BINARY_DIR}/audio_output_tests --gtest_filter=OpenAlOutput.*Stream*)
