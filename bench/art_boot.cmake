hq_add_bench(bench_art_boot SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/art_boot.cpp LIBS hq_content_art)
