-- The program's database. Names compare without regard to letter case; dates are
-- ISO text (yyyy-MM-dd), Yes/No columns 0 or 1. The indexes that later versions added
-- follow the schema, from the list that start-up also gives to older databases.

create table Conceptos (
    IdConcepto integer primary key autoincrement,
    Nombre     text collate nocase not null,
    Comision   integer not null default 0
);
create index IxConceptosNombre on Conceptos (Nombre);

create table Vendedores (
    IdVendedor         integer primary key autoincrement,
    Nombre             text collate nocase not null,
    CI                 text collate nocase,
    Direccion          text,
    Mail               text,
    Telefono1          text,
    Telefono2          text,
    Celular            text,
    PorcentajeComision real,
    Nota               text
);
create index IxVendedoresNombre on Vendedores (Nombre, CI);

create table Cliente (
    IdCliente          integer primary key autoincrement,
    IdVendedor         integer,
    Nombre             text collate nocase,
    Razon_Social       text collate nocase,
    Rut                text,
    Direccion          text,
    Mail               text,
    Telefono_1         text,
    Telefono_2         text,
    Telefono_3         text,
    Contacto           text,
    Rubro              text,
    NumeroListaPrecios text,
    PrecioTratado      text,
    Descuento          text,
    FormaPago          text,
    Nota               text
);
create index IxClienteVendedorNombre on Cliente (IdVendedor, Nombre, Razon_Social);
create index IxClienteNombre on Cliente (Nombre);

create table tmpClientes (
    Nombre             text,
    Razon_Social       text,
    Rut                text,
    Direccion          text,
    Mail               text,
    Telefono_1         text,
    Telefono_2         text,
    Telefono_3         text,
    Contacto           text,
    Rubro              text,
    NumeroListaPrecios text,
    PrecioTratado      text,
    Descuento          text,
    FormaPago          text,
    Nota               text
);

create table CCorriente (
    IdCCorriente integer primary key autoincrement,
    IdCliente    integer not null,
    Fecha        date,
    Concepto     text collate nocase,
    Comprobante  text,
    Debe         real,
    Haber        real,
    Saldo        real,
    Comision     text,
    PagoComision integer not null default 0
);
create index IxCCorrienteClienteFecha on CCorriente (IdCliente, Fecha);

create table tmpCCorriente (
    Nombre      text,
    Fecha       text,
    Concepto    text,
    Comprobante text,
    Debe        text,
    Haber       text,
    Saldo       text
);

create table File_Transfer (Id integer primary key autoincrement, Fecha_Procesado date);
create table g_max (Id integer primary key autoincrement, Fecha_Procesado date);
create table Salida (Id integer primary key autoincrement, Fecha_Procesado date);
create index IxFileTransferFecha on File_Transfer (Fecha_Procesado);
create index IxGMaxFecha on g_max (Fecha_Procesado);
create index IxSalidaFecha on Salida (Fecha_Procesado);

-- The reserved salesperson that the windows choose by default.
insert into Vendedores (Nombre, CI, Direccion, Mail, Telefono1, Telefono2, Celular, PorcentajeComision, Nota)
values ('NINGUNO', '', '', '', '', '', '', 0, '');
