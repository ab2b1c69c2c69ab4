#pragma once

// Heap allocations made by this program so far (every form of the global operator new counts).
long BenchAllocationCount();
