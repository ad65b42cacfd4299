// The state of the link to the bank-statement program, held by the
// application object for the whole run. Nothing of the link runs yet: the
// state stays idle.
#pragma once

#include <cstdint>

class BankFeedLink {
public:
    BankFeedLink() = default;
    BankFeedLink(const BankFeedLink&) = delete;
    BankFeedLink& operator=(const BankFeedLink&) = delete;

    bool Running() const { return running_; }

private:
    bool running_ = false;
};
