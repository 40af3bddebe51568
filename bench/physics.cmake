hq_add_bench(bench_physics SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/physics.cpp LIBS hq_physics)
