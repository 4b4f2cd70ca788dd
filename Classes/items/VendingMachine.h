#pragma once
// A drinks machine the hero can beat: five quick hits shake a cola out of it (a slow attacker
// needs more, since the machine recovers one hit a second), and after its three drinks it
// blinks out.

#include <string>

#include "combat/GameObject.h"
#include "combat/Hittable.h"

class VendingMachine : public GameObject, public Hittable {
public:
    static constexpr const char* kFrame = "vendingMachine.png";
    static constexpr int kDrinks = 3;
    static constexpr float kHitsPerDrink = 5;

    static VendingMachine* create();
    // False without the machine's frame.
    bool init() override;

    // Recovers toward the full count of hits per drink, one a second.
    void step(float dt) override;
    // Shakes away from the attacker; true when the hit counts (it has damage and the machine
    // still stands).
    bool hit(float damage, ink::Point knockBack, bool attackerFacesRight) override;
    // A flash at the machine's centre, in front of the characters.
    void showEffect();
    // A cola flying out away from the attacker.
    void dropBeverage(bool toRight);

    int getDrinksLeft() const { return drinksLeft_; }
    float getHitBudget() const { return hitBudget_; }

protected:
    ~VendingMachine() override = default;

    // The set-up of every look of machine.
    bool initWithFrameName(const std::string& frameName);

private:
    void shake(bool toRight);

    int drinksLeft_ = kDrinks;
    float hitBudget_ = kHitsPerDrink;
};
