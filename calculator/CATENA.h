// A chain of calculations on two numbers at a time, with its equivalent expression and its undo.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// In the order of the operations menu.
enum class Operazione { Piu = 1, Meno, Per, Diviso, Percento, Potenza, Radice, CambioSegno };
std::string NomeOperazione(Operazione operazione);
std::vector<std::string> VociOperazioni();
// The operation that a typed character asks for.
std::optional<Operazione> OperazioneDelTasto(std::string_view tasto);

struct StatoCatena {
    double a = 0;  // the first number, then the running result
    double b = 0;
    Operazione operazione = Operazione::Piu;
    int conta = 1;  // of the numbers entered, the one being typed included
    std::string espressione;
};
struct Catena : StatoCatena {
    std::vector<StatoCatena> precedenti;
};

// The result of the current operation, which joins the expression. One that cannot be done is announced and
// gives the first number.
double EseguiOperazione(Catena& catena);
// Back to the choice of the last operation.
void AnnullaOperazione(Catena& catena);
