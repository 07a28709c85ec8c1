#pragma once

namespace pf {

// Hands the heap's free pages back to the system when there are a megabyte or more of them
// (after a scene's pictures went, say); the C library otherwise keeps what it has once had, and
// the process's size never shrinks.
void ReleaseFreeMemory();

// From now on every large block goes back to the system as soon as it is freed. The C library
// otherwise raises that size after a large free, and keeps later pictures in its heap for good.
void ReturnLargeBlocksWhenFreed();

}  // namespace pf
