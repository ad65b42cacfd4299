// The connection check, recorded rather than made (see the header).
#include "uty_sql_server.h"

#include <string>

#include <win32/call_record.h>

int32_t ClUtySQLServer::ConnectServer(const char* server, const char* user, const char*, int32_t loginTimeout,
                                      int32_t queryTimeout)
{
    // The record joins the server, the user and both timeouts with single spaces, a null name
    // becoming empty; the result is always 0.
    layer::RecordCall(std::string("ClUtySQLServer::ConnectServer ") + (server ? server : "") + " " +
                      (user ? user : "") + " " + std::to_string(loginTimeout) + " " +
                      std::to_string(queryTimeout));
    return 0;
}
