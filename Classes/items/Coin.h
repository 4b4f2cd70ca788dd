#pragma once
// Money lying in the street, in three looks by value: a coin, a money sack and a bill. Taken,
// it adds its value to the hero's coins and shows the value rising from where it lay.

#include "combat/Pickup.h"

class Coin : public Pickup {
public:
    static constexpr int kDefaultValue = 10;

    static Coin* coin();
    static Coin* moneySack();
    static Coin* bill();
    bool init(const std::string& frameName);

    void processItemWithCharacter(Character* character) override;

    int getValue() const { return value_; }
    void setValue(int value) { value_ = value; }

private:
    ~Coin() override = default;

    // The value as a label that rises and fades over the stage, beside the object batches.
    void showValue();

    int value_ = kDefaultValue;
};
