// INT 21h functions 41h (delete a file), 56h (rename a file) and 42h (move
// the position of a handle).
#include "dos.h"
#include "dos_errors.h"
#include "dosname.h"

namespace dosrun {

namespace {

// The parsed name of a file on drive C:, or the error of one that is not.
DosName fileOnDrive(const std::string& text) {
  DosName name = parseDosName(text);
  if (Dos::tooLong(text)) return DosName{NameKind::refused, kErrPathNotFound, {}, {}};
  if (name.kind == NameKind::console || name.kind == NameKind::null)
    return DosName{NameKind::refused, kErrAccessDenied, {}, {}};
  return name;
}

}  // namespace

// DS:DX = the name.
void Dos::erase() {
  DosName name = fileOnDrive(fileName());
  done(name.kind == NameKind::refused ? name.error : drive_.remove(name));
}

// DS:DX = the old name, ES:DI = the new one.
void Dos::rename() {
  DosName from = fileOnDrive(fileName());
  DosName to = fileOnDrive(fileNameAt(m_.reg(Reg::es), m_.reg(Reg::di)));
  if (from.kind == NameKind::refused) return done(from.error);
  if (to.kind == NameKind::refused) return done(to.error);
  done(drive_.rename(from, to));
}

// AL = from where, BX = the handle, CX:DX = the signed offset; DX:AX := the
// new position.
void Dos::seek() {
  auto offset = static_cast<std::int32_t>(static_cast<std::uint32_t>(m_.reg(Reg::cx)) << 16 | m_.reg(Reg::dx));
  SeekResult r = handles_.seek(m_.reg(Reg::bx), offset, m_.low(Reg::ax));
  done(r.error);
  if (r.error) return;
  m_.setReg(Reg::ax, static_cast<std::uint16_t>(r.position));
  m_.setReg(Reg::dx, static_cast<std::uint16_t>(r.position >> 16));
}

}  // namespace dosrun
