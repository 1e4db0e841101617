#include "dialogs/FILESEQ.h"

#include "dialogs/SUBSYS.h"
#include "speech/TESTO.h"

std::optional<std::string> LeggiInteroFile(std::string_view nome) {
    auto file = machine::File::open(nome, machine::OpenMode::read);
    if (!file) return std::nullopt;
    std::string contenuto(file->size(), '\0');
    const auto letti = file->read(contenuto);
    if (!letti) return std::nullopt;
    contenuto.resize(*letti);
    return contenuto;
}

std::vector<std::string> RigheDelTesto(std::string_view testo) {
    auto righe = Dividi(testo, FineRiga);
    if (testo.ends_with(FineRiga)) righe.pop_back();
    return righe;
}

std::string TestoDelleRighe(const std::vector<std::string>& righe) {
    std::string testo;
    for (const auto& riga : righe) testo.append(riga).append(FineRiga);
    return testo;
}

std::vector<std::string> RigheDelFile(std::string_view nome) {
    return RigheDelTesto(LeggiInteroFile(nome).value_or(""));
}

bool RigaNumerica(std::string_view riga) {
    const std::string numero = Rifila(riga);
    const std::size_t segno = numero.starts_with('-') || numero.starts_with('+');
    return numero.size() > segno && numero.find_first_not_of("0123456789", segno) == std::string::npos;
}

FileDiLavoro::FileDiLavoro(std::string_view destinazione, std::string_view omonimo, bool senzaNome)
    : destinazione_(destinazione), omonimo_(omonimo) {
    if (senzaNome) {
        auto file = machine::File::createUnnamed(destinazione);
        apertura_ = file.error();
        if (apertura_ == machine::DosError::invalidHandle && machine::files::info(destinazione))
            apertura_ = machine::DosError::accessDenied;
        guasto_ = apertura_ != machine::DosError::none && apertura_ != machine::DosError::invalidHandle;
        if (file) file_ = *std::move(file);
        if (file || guasto_) return;
        apertura_ = machine::DosError::none;
    }
    auto lavoro = machine::files::createWorkFile(SeparaCartellaNome(destinazione).cartella);
    apertura_ = lavoro.error();
    guasto_ = !lavoro;
    if (guasto_) return;
    file_ = std::move(lavoro->file);
    nome_ = std::move(lavoro->path);
}

FileDiLavoro::~FileDiLavoro() {
    // Once its diskette has been taken out, the name may be that of another disk's file.
    const bool inserito = !file_.isOpen() || static_cast<bool>(file_.read({}));
    file_.close();
    if (!nome_.empty() && inserito) machine::files::remove(nome_);
}

bool FileDiLavoro::Scrivi(std::string_view byte) {
    if (!guasto_) guasto_ = *file_.write(byte) != byte.size();
    return !guasto_;
}

machine::DosError FileDiLavoro::Chiudi(Cura cura) {
    using machine::DosError;
    if (guasto_) return apertura_ == DosError::none ? DosError::invalidHandle : apertura_;
    const DosError errore = cura == Cura::SuDisco ? file_.sync() : DosError::none;
    file_.close();
    return errore;
}

machine::DosError FileDiLavoro::Posa(Cura cura, bool sostituisce) {
    using machine::DosError;
    if (nome_.empty() && !guasto_) {
        DosError errore = cura == Cura::SuDisco ? file_.sync() : DosError::none;
        if (errore == DosError::none) errore = file_.giveName(destinazione_, omonimo_);
        file_.close();
        return errore;
    }
    DosError errore = Chiudi(cura);
    if (errore == DosError::none)
        errore = sostituisce ? machine::files::replace(nome_, destinazione_, omonimo_)
                             : machine::files::rename(nome_, destinazione_, omonimo_);
    if (errore == DosError::none) nome_.clear();
    return errore;
}

machine::DosError FileDiLavoro::Battezza(Cura cura, std::string_view nomeLungo) {
    using machine::DosError;
    DosError errore = Chiudi(cura);
    if (errore == DosError::none) errore = machine::files::setLongName(nome_, nomeLungo);
    if (errore == DosError::none) nome_.clear();
    return errore;
}

bool FileDiLavoro::Conferma(Cura cura) {
    return Posa(cura, true) == machine::DosError::none;
}

bool ScriviInteroFile(std::string_view nome, std::string_view contenuto, FileDiLavoro::Cura cura) {
    FileDiLavoro file(nome);
    return file.Scrivi(contenuto) && file.Conferma(cura);
}

bool ScriviFileProprio(std::string_view nome, std::string_view contenuto) {
    using machine::attribute::readOnly;
    const auto voce = machine::files::info(nome);
    if (voce && !voce->isFolder() && (voce->attributes & readOnly))
        machine::files::setAttributes(nome, voce->attributes & ~readOnly);
    return ScriviInteroFile(nome, contenuto);
}

std::string IntestazioneFileRighe(int scelta) {
    return Byte16(scelta) + FineRiga;
}

FileRighe LeggiFileRighe(std::string_view nome) {
    const std::string contenuto = LeggiInteroFile(nome).value_or("");
    return {Leggi16(contenuto), RigheDelTesto(Porzione(contenuto, LunghezzaIntestazione + 1))};
}

bool ScriviFileRighe(std::string_view nome, const FileRighe& file) {
    return ScriviInteroFile(nome, IntestazioneFileRighe(file.scelta) + TestoDelleRighe(file.righe),
                            FileDiLavoro::Cura::SuDisco);
}

bool SostituisciRiga(std::string_view nome, int n, const std::optional<std::string>& nuova) {
    FileRighe file = LeggiFileRighe(nome);
    if (n < 1 || n > std::ssize(file.righe)) return false;
    if (nuova) {
        file.righe[n - 1] = *nuova;
    } else {
        file.righe.erase(file.righe.begin() + n - 1);
    }
    return ScriviFileRighe(nome, file);
}
