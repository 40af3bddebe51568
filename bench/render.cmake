hq_add_bench(bench_render SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/render.cpp LIBS hq_render hq_ui)
