hq_add_bench(bench_menu SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/menu.cpp LIBS hq_game)
