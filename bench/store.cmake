hq_add_bench(bench_store SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/store.cpp LIBS hq_store)
