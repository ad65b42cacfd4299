// The change manager: subjects that windows watch. The frame tells subject
// 3 of clicks, commands and moves (code 2) so floating windows follow it;
// every notification is recorded ("ClChangeMgr::Notify 3 2").
#pragma once

#include <cstdint>

class ClChangeSubject {
public:
    explicit ClChangeSubject(int32_t number) : number_(number) {}
    int32_t Notify(int32_t code, void* sender);

private:
    int32_t number_;
};

class ClChangeMgr {
public:
    static ClChangeMgr* Inst();
    // The subject of `number` (never null).
    static ClChangeSubject* GetSubject(int32_t number);
};
