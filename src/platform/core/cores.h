#pragma once
// How many threads the work done side by side may keep busy.

namespace tv {

// The cores this thread may run on: the CPUs of its affinity mask (narrowed by taskset,
// a container's CPU set or the scheduler), else the number the system reports; at least
// one. Read afresh at each call, so that a narrowed mask counts from then on.
int UsableCores();

} // namespace tv
