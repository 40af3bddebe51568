hq_add_bench(bench_art_characters SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/art_characters.cpp LIBS hq_content_art)
