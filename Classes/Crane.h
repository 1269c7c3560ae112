// The claw of the play scene: its pictures and, once it drops, its bodies, the joints that hang the arms from
// the body and the hinge motors that turn them; and the rules of a grab: how it moves, what closes the claw,
// what the arms weigh while rising and how the grip loosens on the way up.
// The scene owns one and builds it anew for every grab. It keeps the phases (PlayState), the payment and what a
// catch brings, and tells the crane when each phase begins; the crane never changes the scene's state itself.
#pragma once

#include <vector>

namespace engine {
class Layer;
class Node;
class ParticleSystem;
class PhysicsBody;
class PhysicsJointDistance;
class PhysicsJointMotor;
class PhysicsJointRotaryLimit;
class PhysicsWorld;
class Sprite;
struct Size;
} // namespace engine

struct stCraneInfo;

class Crane {
public:
    // ---- the power, from the catalogue to the arms ----
    // A crane's power at a level: its catalogue power and a share of it for every level above the first. The
    // crane list and the shop show it; play starts from it.
    static int powerAtLevel(int cataloguePower, int level);
    // The power after `failures` empty grabs in a row: each one adds a tenth of `power` and 3, up to
    // kMaxPowerFailures (the glow is full there too). Beyond it the arms would weigh so much more than the toys
    // that they press them into the floor and the solver throws them out of the machine.
    static constexpr int kMaxPowerFailures = 10;
    static int powerAfterFailures(int power, int failures);
    // What the arms weigh at a power; the hinge motors' torque grows with it.
    static float armMass(int power) { return static_cast<float>(power) * 1000.0f; }

    // Physics tags of the crane's parts; toys are tagged below kTagFloor, the floor with it.
    static constexpr int kTagFloor = 999;
    static constexpr int kTagBody = 1000;
    static constexpr int kTagLeftArm = 1001;
    static constexpr int kTagRightArm = 1002;
    // How far the crane travels either side of the machine's middle, and how far each arm's pivot sits from
    // the body's centre: a toy lying further out than both can be pushed but never closed on.
    static constexpr float kTravel = 120;
    static constexpr float kArmFromBody = 42;
    // The rope winds the crane up at this speed (units per second); the rise ends, and the grab is judged,
    // once the body is kTopAboveScreen above the screen's top.
    static constexpr float kRiseSpeed = 250;
    static constexpr float kTopAboveScreen = 200;
    // Ticks a drop may fall without touching a toy or the floor before the claw closes where it hangs.
    static constexpr int kMaxDropTicks = 60 * 5;

    // A new crane of the type above the machine in layer (the old crane's nodes must be gone), coming down
    // into place over 2 s. info: the crane's catalogue entry with its level; failCount: empty grabs in a row,
    // which raise the power and show in the glow. The power starts one failure short and the display counts
    // up the last failure's share (powerStep) into it.
    void build(engine::Layer* layer, const engine::Size& visible, int type, const stCraneInfo& info, int failCount);

    // One tick of a held button, direction -1 left or +1 right. speed is the player's, kept across cranes: it
    // grows by 0.1 a tick, starts again from 0 when the direction turns and drops to 0 at 120 from the middle.
    void move(int direction, float& speed, float middleX);
    // The button was let go: the next press plays its move sound again.
    void endMove() { _moveSoundPlaying = 0; }

    // The drop: bodies for the three parts (a part whose shape is missing gets its picture's box), the arms'
    // joints and hinges in world. False when no bodies could be made; the crane then stays where it is.
    bool drop(engine::PhysicsWorld* world, int type);
    // A contact while dropping: true once, at the first touch of a part on a toy or the floor (the claw closes).
    bool landsOn(engine::PhysicsBody* a, engine::PhysicsBody* b);
    // One tick of the drop: true once, when the drop has fallen too long without landing.
    bool dropTimedOut();
    // A contact while rising: an arm that touches a toy weighs it, and the first weight sets how fast the claw
    // opens. failCount: empty grabs in a row, which make the claw hold better; so does the crane's level.
    void weighWhileRising(engine::PhysicsBody* a, engine::PhysicsBody* b, int failCount);

    // The phases, as the scene enters them.
    void startClosing();
    void closeTick();
    void startRising();
    // The grip starts loosening; a toy the arms have held since the closing is weighed now if no contact
    // while rising weighed one.
    void startLoosening(int failCount);
    // One tick below the top: pulled up, kept upright and, while loosening, the grip opening.
    void riseTick(bool loosening);
    // The rise reached the auto-fix height without the arms touching anything: the claw opens as fast as the
    // pile's mean mass says.
    void loosenByPile(float meanToyMass);
    // Above the top: nothing falls any more while the scene counts what came up.
    void holdAtTop();
    // The rope, cover and glow follow the body (h: the screen's height, where the rope hangs from).
    void followBody(float h);
    // Whether the claw and its cover show nothing below `line`, above which the machine's header hides them.
    bool hiddenAbove(float line) const;
    // Whether any of a picture's opaque parts (or of a node's box, when it is no picture) lies below `line`, in
    // the scene's coordinates.
    static bool showsBelow(const engine::Node* node, float line);

    // The power at the crane's level, before failures.
    int levelPower() const { return _levelPower; }
    // What the count-up still adds to power() after the last failure.
    int powerStep() const { return _powerStep; }
    // The display counts the power up after an empty grab; the arms' mass and motors follow it.
    int power() const { return _power; }
    void setPower(int power) { _power = power; }

    engine::Sprite* body() const { return _body; }
    engine::Sprite* leftArm() const { return _leftArm; }
    engine::Sprite* rightArm() const { return _rightArm; }
    engine::ParticleSystem* glow() const { return _glow; }
    // Null until the drop.
    engine::PhysicsBody* bodyPhysics() const { return _bodyBody; }
    engine::PhysicsBody* leftArmPhysics() const { return _leftArmBody; }
    engine::PhysicsBody* rightArmPhysics() const { return _rightArmBody; }
    bool dropArmed() const { return _dropArmed; }
    bool leftArmFree() const { return _leftArmFree; }
    bool rightArmFree() const { return _rightArmFree; }
    bool released() const { return _released; }
    float toyMass() const { return _toyTotalMass; }
    float openingSpeed() const { return _fixAngle; }
    float closedAngle() const { return _startAngle; }
    int moveSoundPlaying() const { return _moveSoundPlaying; }

private:
    // Turns the arms (radians per second, counter-clockwise): their spin, and their motors, which hold that
    // spin against the pile with a torque that grows with the crane's power.
    void turnArms(float left, float right);
    // The loosening is over: the claw opens evenly to its stops and stays open.
    void releaseArms();
    // An arm weighs what it touches (first the left, then the right while the left is free); the first weight
    // sets the opening speed.
    void weigh(engine::PhysicsBody* arm, engine::PhysicsBody* other, int failCount);
    // A toy that has just left the arms no longer rises with the rope: it falls from where it is.
    void dropWhatLeftTheArms();

    // Nodes are owned by the crane layer.
    engine::Sprite* _body = nullptr;
    engine::Sprite* _leftArm = nullptr;
    engine::Sprite* _rightArm = nullptr;
    engine::Sprite* _rope = nullptr;
    engine::Sprite* _cover = nullptr;
    engine::ParticleSystem* _glow = nullptr;
    // Made when the crane drops; owned by their sprites.
    engine::PhysicsBody* _bodyBody = nullptr;
    engine::PhysicsBody* _leftArmBody = nullptr;
    engine::PhysicsBody* _rightArmBody = nullptr;
    // Owned by the world, like each arm's hinge: its stops and the motor that turns it.
    engine::PhysicsJointDistance* _leftJoint = nullptr;
    engine::PhysicsJointDistance* _rightJoint = nullptr;
    engine::PhysicsJointRotaryLimit* _leftStops = nullptr;
    engine::PhysicsJointRotaryLimit* _rightStops = nullptr;
    engine::PhysicsJointMotor* _leftMotor = nullptr;
    engine::PhysicsJointMotor* _rightMotor = nullptr;
    int _dropTicks = 0;         // ticks spent falling, so a drop that never lands still closes
    bool _dropArmed = true;     // the first contact of the drop has not happened yet
    bool _leftArmFree = true;   // the arm has not touched a toy while rising
    bool _rightArmFree = true;
    bool _released = false;     // the loosening finished; the arms hang free
    int _levelPower = 0;        // the power at the crane's level
    int _powerStep = 0;         // the last failure's share, counted up by the display
    int _power = 0;             // the arms' mass is power x 1000
    float _toyTotalMass = 0;    // masses of the toys the arms touched while rising
    float _fixAngle = 0;        // radians per second the arms open at while rising; 0 = not set
    float _startAngle = 0;      // right minus left arm rotation when the loosening started (degrees)
    float _levelFactor = 1;     // the power at the crane's level over its power at level 1
    float _ruleOpening = 0;     // degrees the loosening has turned each arm open
    std::vector<engine::PhysicsBody*> _touched;  // toys touching an arm at the last rising tick
    int _angleCount = 0;        // ticks spent loosening
    int _moveSoundPlaying = 0;  // 1 while a move sound runs for the current button press
};
