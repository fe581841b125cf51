// The outcomes of the account calls (log-in, registration, nickname change) and their listener.
#pragma once
#include "core/state/ListenerLife.h"

enum class LOGIN_RESPONSE { USER_NOT_EXISTS = 0, NETWORK_ERROR = 1, HTTP_ERROR = 2, SUCCESS = 3 };
enum class REGISTER_RESPONSE { HTTP_ERROR = 0, NETWORK_ERROR = 1, SUCCESS = 2 };
enum class NEW_USERNAME_RESPONSE { NETWORK_ERROR = 0, HTTP_ERROR = 1, BAD_WORDS = 2, NICKNAME_TAKEN = 3, SUCCESS = 4 };

class IServerResponse : public virtual ListenerLife {
public:
    virtual void OnLoginResponse(LOGIN_RESPONSE response) = 0;
    virtual void OnRegisterResponse(REGISTER_RESPONSE response) = 0;
    virtual void OnUsernameChangeResponse(NEW_USERNAME_RESPONSE response) = 0;
};
