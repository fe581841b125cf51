// A receiver of game-server outcomes; held weakly by the client, so one that is gone is never called.
#pragma once
#include "core/state/ListenerLife.h"

class HttpResponse;

class INetworkReciver : public virtual ListenerLife {
public:
    virtual void OnMessageReceived(const HttpResponse& response) = 0;
};
