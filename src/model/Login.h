// The login of a model: what the window keeps of it between models.
#pragma once

class ModelContext;

namespace Login {

// The user of a window opens another model (File > Open, a recent model, a
// sample): who logged in to the one before is not who opens this one, so the
// next login asks again. A trusted host keeps the role it gave the window.
void forgetRole(ModelContext &m);

} // namespace Login
