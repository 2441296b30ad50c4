// The polling main loop: one turn takes the monitored lines waiting (within a small time budget in the
// window), one key and the device port's data, runs the timed steps that are due, and gives the rest
// of its time slice back.
#pragma once

namespace zorp {

struct Zorp;

// One turn of the main loop (MainLoop runs them until the program ends).
void MainTurn(Zorp& z);
// Takes one monitored line from the TNC port, decodes it and stores what the decoder left pending.
void ReceiveStep(Zorp& z);
// Stores the own GPS fix that waited for its VTG (LastFixRecord) into its row.
void StorePendingFix(Zorp& z);

}  // namespace zorp
