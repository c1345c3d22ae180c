// How the C library's heap keeps the memory the program frees.
#pragma once

namespace HeapSettings {

// Called once at start-up, before the first window. By default the heap
// hands its free top back to the system as soon as more than a threshold lies
// there, and serves large blocks straight from the system, with thresholds
// that grow only after a block that large was freed once. A command repeated
// on a large model (a synthesis of 10,000 alternatives, a recalculation of
// thousands of clusters) then takes back and faults in the same pages on
// every run. Blocks of up to 32 MB come from the heap and up to 64 MB of free
// heap top are kept: the values the heap would reach by itself after one such
// block, fixed from the start. What a desktop program keeps in hand this way
// is small beside a model of that size. No effect where the C library has no
// such settings.
void keepFreedMemory();

} // namespace HeapSettings
