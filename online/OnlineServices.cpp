#include "online/OnlineServices.h"

#include "engine/scene/Engine.h"

OnlineServices& OnlineServices::Current() { return engine::Services::Get<OnlineServices>(); }

void OnlineServices::Install(std::shared_ptr<OnlineServices> services) { engine::Services::Set(std::move(services)); }
