hq_add_bench(bench_sound SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/sound.cpp LIBS hq_content_sound)
