// The fields of an archive as the dialogs list, describe and check them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "archives/FORMADBF.h"
#include "dialogs/VOCEMENU.h"

// In the order of the menus that offer them.
constexpr TipoCampo TipiCampo[] = {TipoCampo::Carattere, TipoCampo::Numerico, TipoCampo::Data,
                                   TipoCampo::Logico, TipoCampo::Memo};
std::string ParolaTipo(TipoCampo tipo);

// Menu items for the current archive's fields. An empty item is a hidden one.
std::vector<std::string> NomiCampi();
std::vector<std::string> ElencoCampiConTipo(bool senzaMemo = false);
// The fields that the user marks in that list; nothing after Esc.
std::optional<Campi> ScegliCampi(const std::string& titolo);
std::vector<std::string> DescrizioneCampo(int campo);
// The definition with which the field editor asks for a value of that field.
std::string InvitoCampo(const CampoArchivio& campo);
void StrutturaArchivio();
// Makes the current slot's marks and field numbers agree with its fields.
void AllineaStatoAiCampi();

// These three tell the user what is wrong. The name is made fit for the field at that index, from 0.
bool VerificaNomeCampo(std::string& nome, const Campi& campi, int indice);
bool ImpostaCifre(CampoArchivio& campo, int intere, int decimali);
bool VerificaStruttura(const Campi& campi);
// The stored form of a typed value; nothing, with a message, when it has none.
std::optional<std::string> AccettaValore(const CampoArchivio& campo, std::string_view valore);
