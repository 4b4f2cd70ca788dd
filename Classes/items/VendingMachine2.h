#pragma once
// The second look of vending machine; it behaves as the first.

#include "items/VendingMachine.h"

class VendingMachine2 : public VendingMachine {
public:
    static constexpr const char* kFrame = "vendingMachine2.png";

    static VendingMachine2* create();
    bool init() override;

private:
    ~VendingMachine2() override = default;
};
