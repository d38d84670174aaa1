// What the driver asks of the car in one frame, from whichever controls are in use.
#pragma once

namespace vehicle {

struct CarInput {
    float throttle = 0;   // -1 full reverse .. 1 full ahead
    float steer = 0;      // -1 full left .. 1 full right
    float brake = 0;      // foot brake, 0..1
    float handBrake = 0;  // 0..1

    // Each control at the strength of whichever source pushes it harder.
    static CarInput strongest(const CarInput& a, const CarInput& b);
    CarInput clamped() const;
};

// Up/W and Down/S for throttle and reverse, Left/A and Right/D to steer (unless `steering` is false, when
// those keys tilt the virtual device instead), Space for the hand brake.
CarInput readKeyboard(bool steering = true);
// The first game controller: right trigger ahead, left trigger reverse, left stick to steer (with a small
// dead zone so a worn stick does not pull), the bottom face button for the hand brake.
CarInput readGamepad();

}  // namespace vehicle
