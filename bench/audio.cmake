hq_add_bench(bench_audio SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/audio.cpp LIBS hq_audio)
