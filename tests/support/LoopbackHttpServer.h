// The tests' loopback HTTP server is the test server's own (tools/testserver/HttpServer.h).
#pragma once

#include "HttpServer.h"
