#include "engine/core/Engine.h"
int main() { eng::Engine e; for (int i = 0; i < 10; ++i) e.Frame(); return 0; }
