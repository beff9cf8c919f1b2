#pragma once

// Gives the calling thread the lowest priority the platform offers an
// ordinary thread, so that it takes only the time drawing leaves over.
void LowerThisThreadsPriority();
