#pragma once
// Runs a checked script against the real game with null drawing and audio, 1/60 s a frame.
#include <functional>
#include <string>
#include <vector>

#include "app/options.hpp"
#include "app/sim/script.hpp"
#include "platform/core/math.hpp"

namespace popfield::sim {

// Returns the process exit code: 0 when every command ran and every expect held.
int RunScript(const std::vector<Command>& script);

// The script in progress, as the commands' executors see it: frames, the pointer, and the
// message that names the line being run.
class Runner {
  public:
    int Run(const std::vector<Command>& script);

    // Prints "sim: line N: TEXT: why"; always false, so an executor can return it.
    bool Fail(const std::string& why);
    // Runs n frames; a backgrounded app runs none, only the device clock moves on.
    void Tick(long long n);
    static long long FramesFor(double seconds);
    static std::string Seconds(double s);
    // Runs frames until `done` holds, at most `limit` seconds; false (with a message) if it
    // never did.
    bool RunUntil(const std::function<bool()>& done, double limit,
                  const std::function<std::string()>& why);
    // The primary pointer at a world point through the camera, then one frame.
    bool PointerAt(double x, double y, void (*queue)(pf::Vector2));
    bool Ready(double limit);
    bool Shoot(double x, double y, double limit);

  private:
    const Command* cmd_ = nullptr;
};

}  // namespace popfield::sim
