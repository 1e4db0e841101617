// The lists that the services program shows: keys, the clipboard, the characters.
#pragma once

// Shows the key list or function menu that the request file asks for, and leaves the answer there.
//
// The list is the menu file of that name. After character 6 a line may say when it applies: with "1=0,3 2=1"
// the request's first integer must be 0 or 3 and its second 1, signs aside.
void ServiRichiesta();
void ElencaAppunti();
void MostraTabellaCaratteri();
