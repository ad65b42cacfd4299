// The connection check to the database server of a database type 0
// installation. The server itself is not reached here: the call is recorded
// with server, user and timeouts (never the password).
#pragma once

#include <cstdint>

class ClUtySQLServer {
public:
    int32_t ConnectServer(const char* server, const char* user, const char* password, int32_t loginTimeout,
                          int32_t queryTimeout);
};
