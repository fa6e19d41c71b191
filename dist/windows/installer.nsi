; The Windows installer of Pixkor, made by scripts/windows with NSIS:
;   makensis -DVERSION=0.1.0 -DFILES=folder -DICON=pixkor.ico -DIMAGE_GREEN=name.bmp -DIMAGE_BLACK=name.bmp
;            -DOUTFILE=Pixkor-0.1.0-setup.exe installer.nsi
; FILES holds Pixkor.exe, pixkor-convert.exe, the Icons folder, the pixels' pictures IMAGE_GREEN and
; IMAGE_BLACK (named in CMakeLists.txt) and LICENSE.txt.
; Installs into Program Files, puts a shortcut into the Start menu whose
; working folder is the installation folder (the program loads its pictures
; from its working directory), and registers an uninstaller that removes
; everything it installed, the folders it made included, but never a folder
; that holds anything else.

; A 64-bit installer for the 64-bit program.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include "FileFunc.nsh"
!include "MUI2.nsh"

!define PRODUCT "Pixkor"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1031 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1031 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "FileDescription" "Installation von ${PRODUCT} ${VERSION}"
VIAddVersionKey /LANG=1031 "LegalCopyright" "MIT License"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${FILES}\LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\Pixkor.exe"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

Function .onInit
    SetRegView 64
    SetShellVarContext all
FunctionEnd

Function un.onInit
    SetRegView 64
    SetShellVarContext all
FunctionEnd

; The outermost folder of $INSTDIR that does not exist yet, into $0; empty
; when $INSTDIR exists.
Function OutermostNewFolder
    StrCpy $0 ""
    StrCpy $1 "$INSTDIR"
    loop:
        IfFileExists "$1\*.*" done
        StrCpy $0 $1
        ${GetParent} $1 $1
        StrCmp $1 "" done loop
    done:
FunctionEnd

; Removes $INSTDIR and the folders above it up to the outermost one the
; installer made, each only when empty, and nothing outside that one.
Function un.RemoveMadeFolders
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "MadeFolder"
    StrCmp $0 "" done
    StrLen $2 $0
    StrCpy $1 "$INSTDIR"
    loop:
        ; $1 is $0 or lies inside it.
        StrCpy $3 $1 $2
        StrCmp $3 $0 0 done
        StrCpy $3 $1 1 $2
        StrCmp $3 "" +2
        StrCmp $3 "\" 0 done
        RMDir $1
        StrCmp $1 $0 done
        ${GetParent} $1 $1
        Goto loop
    done:
FunctionEnd

Section "${PRODUCT}"
    ; What the uninstaller may remove. Installing again into the same folder
    ; makes none and keeps what the first installation noted.
    Call OutermostNewFolder
    StrCmp $0 "" +2
    WriteRegStr HKLM "${UNINSTALL_KEY}" "MadeFolder" $0

    SetOutPath "$INSTDIR"
    File "${FILES}\Pixkor.exe"
    File "${FILES}\pixkor-convert.exe"
    File "${FILES}\${IMAGE_GREEN}"
    File "${FILES}\${IMAGE_BLACK}"
    File "${FILES}\LICENSE.txt"
    File /r "${FILES}\Icons"
    WriteUninstaller "$INSTDIR\Deinstallieren.exe"

    ; The shortcut starts the program in the folder that was current when it
    ; was made: the installation folder, where the pictures are.
    SetOutPath "$INSTDIR"
    CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\Pixkor.exe" "" "$INSTDIR\Pixkor.exe" 0

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PRODUCT}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Pixkor.exe"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Deinstallieren.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Deinstallieren.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" 400
SectionEnd

Section "Uninstall"
    Delete "$SMPROGRAMS\${PRODUCT}.lnk"
    RMDir /r "$INSTDIR\Icons"
    Delete "$INSTDIR\Pixkor.exe"
    Delete "$INSTDIR\pixkor-convert.exe"
    Delete "$INSTDIR\${IMAGE_GREEN}"
    Delete "$INSTDIR\${IMAGE_BLACK}"
    Delete "$INSTDIR\LICENSE.txt"
    Delete "$INSTDIR\Deinstallieren.exe"
    ; Only when empty: files the user put there stay.
    Call un.RemoveMadeFolders
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
